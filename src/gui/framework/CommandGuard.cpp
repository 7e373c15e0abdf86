/*
 * Runs a window command and turns the database, mail and file errors it throws into an error
 * prompt. The prompt is parented to the nearest widget found by walking up from the owner. Any
 * other exception passes through unchanged.
 */
#include "gui/framework/CommandGuard.h"

#include "core/base/DbError.h"
#include "core/base/FileError.h"
#include "core/mail/MailError.h"
#include "gui/framework/PromptService.h"

#include <QWidget>

namespace tv {

namespace {

QWidget* windowOf(QObject* owner) {
    // The walk starts with the owner itself, so an owner that is a widget is its own window. A
    // null owner, or one with no widget ancestor, gives nullptr.
    for (QObject* at = owner; at; at = at->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(at))
            return widget;
    }
    return nullptr;
}

} // namespace

bool runGuarded(QObject* owner, const std::function<void()>& command) {
    QWidget* window = windowOf(owner);
    try {
        command();
        return true;
    } catch (const DbError& e) {
        prompt().error(window, e.message());
    } catch (const MailError& e) {
        // MailError supplies its text through text(), the other two error types through message().
        prompt().error(window, e.text());
    } catch (const FileError& e) {
        prompt().error(window, e.message());
    }
    // This is reached only after one of the three caught errors has been shown.
    return false;
}

} // namespace tv
