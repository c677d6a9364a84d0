#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include <QObject>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"

namespace lumipane {

// Runs an event handler's body; an error ends the body and its message goes to the error box.
// Nothing ever leaves an event handler into Qt.
template <typename Body> bool reportErrors(Prompts &prompts, Body &&body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const Exception &e) {
        prompts.error(e.message());
    } catch (const std::exception &e) {
        prompts.error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

namespace detail {

// Calls a handler with the signal's arguments, or with none when it takes none.
template <typename Receiver, typename Handler, typename... Args>
void invokeHandler(Receiver *receiver, Handler &handler, Args &...args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler &, Receiver *, Args &...>)
            std::invoke(handler, receiver, args...);
        else
            std::invoke(handler, receiver);
    } else if constexpr (std::is_invocable_v<Handler &, Args &...>) {
        handler(args...);
    } else {
        handler();
    }
}

} // namespace detail

// The one way a signal reaches our code: the handler runs under reportErrors, so an error it
// raises ends it in the error box instead of unwinding through Qt. The handler is a member
// function of receiver or a callable; the connection ends with receiver.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectReported(
    Prompts &prompts, Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(
        sender, signal, receiver, [&prompts, receiver, handler](auto &&...args) mutable {
            reportErrors(prompts, [&] { detail::invokeHandler(receiver, handler, args...); });
        });
}

} // namespace lumipane
