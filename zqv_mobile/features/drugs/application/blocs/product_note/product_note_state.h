#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"

#include <QString>
#include <variant>

namespace zqv {

struct ProductNoteInitial {
    ZQV_EMPTY_SUM_CASE(ProductNoteInitial, "ProductNoteState", "initial")
};

struct ProductNoteInProgress {
    ZQV_EMPTY_SUM_CASE(ProductNoteInProgress, "ProductNoteState", "loadInProgress")
};

/// The note of the product `upc` with the user's edits, saved or not.
struct ProductNoteLoaded {
    QString noteText;
    QString upc;

    ZQV_SUM_CASE(ProductNoteLoaded, "ProductNoteState", "loaded")
    ZQV_FIELDS(field("noteText", nullptr, &ProductNoteLoaded::noteText),
        field("upc", nullptr, &ProductNoteLoaded::upc))
};

using ProductNoteState = std::variant<ProductNoteInitial, ProductNoteInProgress, ProductNoteLoaded>;

} // namespace zqv
