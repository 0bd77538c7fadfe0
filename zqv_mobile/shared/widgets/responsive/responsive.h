#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "shared/constants/breakpoints.h"

namespace zqv {

/// Which of a screen-size builder's layouts a width gets.
enum class ScreenSize { Mobile, Tablet, Desktop };

/// The layout for `width` given which builders exist: mobile below 470 when there is a
/// mobile builder, tablet below 850 when there is a tablet builder, else desktop (an
/// unbounded width — infinity or NaN — is desktop).
ScreenSize chooseScreenSize(double width, bool hasMobile, bool hasTablet);

/// True when a window of `width` is a phone (below 470).
bool isMobileWidth(double width);

/// The side margin of a window of `width`: 15 on a phone, else 30.
double horizontalPaddingFor(double width);

/// The width rules for QML.
class Responsive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double mobile READ mobile CONSTANT FINAL)
    Q_PROPERTY(double tablet READ tablet CONSTANT FINAL)

public:
    explicit Responsive(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    double mobile() const { return Breakpoints::mobile; }
    double tablet() const { return Breakpoints::tablet; }

    Q_INVOKABLE bool isMobile(double width) const { return isMobileWidth(width); }
    Q_INVOKABLE double horizontalPadding(double width) const { return horizontalPaddingFor(width); }
    /// "mobile", "tablet" or "desktop".
    Q_INVOKABLE QString screenSize(double width, bool hasMobile, bool hasTablet) const;
};

} // namespace zqv
