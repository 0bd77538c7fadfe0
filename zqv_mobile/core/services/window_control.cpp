/*
 * Prepares a window's size and title before showing and activating it.
 */
#include "core/services/window_control.h"

#include <QWindow>

namespace zqv {

void showWithOptions(QWindow& window, const WindowOptions& options)
{
    window.setMinimumSize(options.minimumSize);
    // Only a short side grows: 600x300 against 470x470 becomes 600x470.
    if (window.width() < options.minimumSize.width()
        || window.height() < options.minimumSize.height())
        window.resize(window.size().expandedTo(options.minimumSize));
    window.setTitle(options.title);
    window.show();
    window.requestActivate();
}

} // namespace zqv
