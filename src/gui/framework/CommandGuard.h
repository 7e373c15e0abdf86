#pragma once

#include <QObject>
#include <functional>
#include <type_traits>

namespace tv {

// The one error boundary of window commands: a database, mail or file error stops the command and
// is shown through the prompt service over the window the command belongs to (the owner, or
// the widget that holds it), and the window stays open and usable. False when the command
// stopped on such an error.
bool runGuarded(QObject* owner, const std::function<void()>& command);

// Connects a signal to a command (a member function of the owner or a callable, taking the
// signal's arguments or none) that runs through runGuarded.
template <typename Sender, typename Signal, typename Owner, typename Command>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Owner* owner, Command command) {
    return QObject::connect(sender, signal, owner, [owner, command](auto... args) {
        runGuarded(owner, [&] {
            if constexpr (std::is_member_function_pointer_v<Command>) {
                if constexpr (std::is_invocable_v<Command, Owner*, decltype(args)...>)
                    std::invoke(command, owner, args...);
                else
                    std::invoke(command, owner);
            } else if constexpr (std::is_invocable_v<const Command&, decltype(args)...>) {
                std::invoke(command, args...);
            } else {
                std::invoke(command);
            }
        });
    });
}

} // namespace tv
