#pragma once

#include <QRegularExpression>
#include <QString>

#include "utils/text_mask/text_mask_base.h"

namespace zqv {

/// Formats digits into `mask`: each "0" of the mask takes one digit that matches `pattern`,
/// any other character is copied. Stops when the digits run out, so a separator never
/// trails the last digit.
class PhoneMask : public TextMaskBase {
public:
    PhoneMask(QString mask, QString pattern);

    QString apply(const QString& text) const override;
    QString toString() const;

    const QString& mask() const { return m_mask; }
    const QString& pattern() const { return m_patternText; }

private:
    QString m_mask;
    QString m_patternText;
    QRegularExpression m_pattern;
};

} // namespace zqv
