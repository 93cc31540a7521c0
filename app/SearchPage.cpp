// Placeholder until the Search page is built; its issue replaces this file.
#include "app/TFMain.h"

void TFMain::SButtonClick() {}

void TFMain::SEditKeyUp(int, Qt::KeyboardModifiers, bool) {}
