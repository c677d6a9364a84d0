#pragma once

#include <exception>
#include <utility>

#include "shared/errors.h"
#include "shared/prompts.h"

namespace lumipane {

// Runs an event handler's body; an error ends the body and its message goes to the error box.
// Nothing ever leaves an event handler into Qt.
template<typename Body>
bool reportErrors(Prompts &prompts, Body &&body)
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

} // namespace lumipane
