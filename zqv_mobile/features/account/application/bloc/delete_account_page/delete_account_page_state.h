#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The account page has nothing to show beyond its fixed texts.
struct DeleteAccountPageState {
    ZQV_RECORD(DeleteAccountPageState)
    ZQV_FIELDS()
};

} // namespace zqv
