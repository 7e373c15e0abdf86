/*
 * Registers TestTableWindow under "TTestForm" so the main window can open it.
 */
#include "TestTableWindow.h"

namespace {

const tv::TableWindowRegistry::Registered<TestTableWindow>
    registration({.className = QLatin1String(TestTableWindow::ClassName)});

} // namespace
