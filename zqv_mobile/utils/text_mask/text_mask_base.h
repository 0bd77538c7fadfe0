#pragma once

#include <QString>

namespace zqv {

/// A mask that reshapes typed text.
class TextMaskBase {
public:
    virtual ~TextMaskBase() = default;
    virtual QString apply(const QString& text) const = 0;
};

} // namespace zqv
