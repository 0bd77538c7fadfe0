/*
 * Registers the bundled font files from a function-local static, whose initialiser runs on the
 * first call of load and not on later ones.
 */
#include "styles/app_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace zqv {

AppFonts::AppFonts(QObject* parent)
    : QObject(parent)
{
}

void AppFonts::load()
{
    static const bool loaded = [] {
        const QDir dir(QStringLiteral(":/assets/fonts"));
        const auto files = dir.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
        // A face that fails is logged and skipped, so the others still register.
        for (const QString& file : files)
            if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
                qWarning("The font %s could not be loaded", qPrintable(file));
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace zqv

#include "moc_app_fonts.cpp"
