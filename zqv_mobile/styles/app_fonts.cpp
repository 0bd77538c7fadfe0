#include "styles/app_fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace zqv {

AppFonts::AppFonts(QObject* parent)
    : QObject(parent)
{
}

QString AppFonts::load()
{
    static const QString family = [] {
        QString loaded;
        const QDir dir(QStringLiteral(":/assets/fonts"));
        const auto files = dir.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            if (id < 0 || !loaded.isEmpty())
                continue;
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                loaded = families.front();
        }
        return loaded.isEmpty() ? QStringLiteral("sans-serif") : loaded;
    }();
    return family;
}

} // namespace zqv
