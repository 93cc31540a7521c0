// Placeholder until the Report page is built; its issue replaces this file.
#include "app/TFMain.h"

void TFMain::RRadioButton1Click() {}

void TFMain::RRadioButton2Click() {}

void TFMain::RButtonClick() {}
