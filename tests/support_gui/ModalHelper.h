#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tv::test {

// Runs an action that opens a modal dialog, and handles the dialog once it shows.
template <typename Dialog>
void withModal(const std::function<void(Dialog&)>& handle, const std::function<void()>& action) {
    QTimer::singleShot(0, [handle] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        handle(*dialog);
    });
    action();
}

} // namespace tv::test
