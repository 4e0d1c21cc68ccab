/*
 * Turns GSL's aborting error handler off; call_once runs the switch once, even when the first
 * calls happen concurrently.
 */
#include "analysis/gsl_errors.h"

#include <gsl/gsl_errno.h>

#include <mutex>

namespace movrant::analysis {

void UseGslStatusCodes() {
    static std::once_flag once;
    std::call_once(once, [] { gsl_set_error_handler_off(); });
}

}  // namespace movrant::analysis
