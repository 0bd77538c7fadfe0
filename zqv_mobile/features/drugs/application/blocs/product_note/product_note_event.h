#pragma once

#include "core/models/record_macros.h"
#include "core/models/value_record.h"

#include <QString>
#include <variant>

namespace zqv {

/// Reads the note of the product `upc`.
struct ProductNoteRefresh {
    ZQV_TEXT_SUM_CASE(ProductNoteRefresh, "ProductNoteEvent", "refresh", upc)
};

/// Stores the text held now as the note of the product `upc`.
struct ProductNoteSave {
    ZQV_TEXT_SUM_CASE(ProductNoteSave, "ProductNoteEvent", "save", upc)
};

/// The whole text of the note as the user has edited it.
struct ProductNoteChangeText {
    ZQV_TEXT_SUM_CASE(ProductNoteChangeText, "ProductNoteEvent", "changeText", text)
};

using ProductNoteEvent = std::variant<ProductNoteRefresh, ProductNoteSave, ProductNoteChangeText>;

} // namespace zqv
