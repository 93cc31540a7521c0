// Placeholder until the About box and the bug report are built; their issue
// replaces this file.
#include "app/TFMain.h"

void TFMain::SpeedButton1Click() {}

void TFMain::SpeedButton2Click() {}
