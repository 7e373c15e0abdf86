/*
 * Wraps every event dispatch in a catch-all: an exception escaping QApplication::notify is turned
 * into text according to its type, logged, and shown in one message box, and the event counts as
 * not handled.
 */
#include "gui/app/GuardedApplication.h"

#include "core/base/DbError.h"
#include "core/mail/MailError.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"

#include <QScopeGuard>
#include <QtGlobal>

namespace tv {

namespace {

// DbError and MailError carry their own text; other standard exceptions use what() decoded as
// local 8-bit; anything else gets a generic text.
QString describe(std::exception_ptr escaped) {
    try {
        std::rethrow_exception(escaped);
    } catch (const DbError& e) {
        return e.message();
    } catch (const MailError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return WindowTexts::UnknownError;
    }
}

void report(const QString& text) {
    qCritical("%s", qUtf8Printable(text));
    // An error inside the message box's own events is only logged: one box, not a cascade.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // The guard clears the flag on every exit, so later errors can show a box again.
    const auto shown = qScopeGuard([] { showing = false; });
    prompt().error(nullptr, text);
}

} // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return dispatchGuarded([&] { return QApplication::notify(receiver, event); });
}

bool GuardedApplication::dispatchGuarded(const std::function<bool()>& dispatch) {
    try {
        return dispatch();
    } catch (...) {
        report(QString(WindowTexts::CommandFailed).arg(describe(std::current_exception())));
        return false;
    }
}

} // namespace tv
