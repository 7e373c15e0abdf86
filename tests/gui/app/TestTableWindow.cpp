#include "TestTableWindow.h"

namespace {

const tv::TableWindowRegistry::Registration registration(QLatin1String(TestTableWindow::ClassName),
                                                         [](const tv::TableWindowContext&) {
                                                             return std::make_unique<TestTableWindow>();
                                                         });

} // namespace
