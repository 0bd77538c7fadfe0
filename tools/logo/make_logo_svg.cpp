// Writes assets/images/logo.svg, the application's logo: the mark and the name "Corvantis"
// in Open Sans Semibold, the name as outlines, so that the logo looks the same wherever it
// is drawn, whatever fonts are installed or registered yet (the splash draws it before the
// application registers its fonts).
// Build and run by hand from the repository's root (it is not part of the application
// build):
//   g++ -std=c++17 -fPIC tools/logo/make_logo_svg.cpp $(pkg-config --cflags --libs Qt6Gui) \
//     -o /tmp/make_logo_svg
//   QT_QPA_PLATFORM=offscreen /tmp/make_logo_svg assets/fonts/OpenSans-Semibold.ttf \
//     assets/images/logo.svg
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextStream>

namespace {

QString number(qreal value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

/// The outline as SVG path data: M, L, C and Z commands in absolute coordinates, each
/// contour closed.
QString pathData(const QPainterPath& path)
{
    QStringList commands;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const auto point
            = [](const QPainterPath::Element& p) { return number(p.x) + u' ' + number(p.y); };
        if (e.isMoveTo()) {
            if (i > 0)
                commands << QStringLiteral("Z");
            commands << u'M' + point(e);
        } else if (e.isLineTo()) {
            commands << u'L' + point(e);
        } else if (e.isCurveTo()) {
            commands << u'C' + point(e) + u' ' + point(path.elementAt(i + 1)) + u' '
                    + point(path.elementAt(i + 2));
            i += 2;
        }
    }
    return commands.join(QString()) + u'Z';
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        qCritical("usage: make_logo_svg OpenSans-Semibold.ttf logo.svg");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (id < 0) {
        qCritical("the font could not be loaded");
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(38);
    font.setWeight(QFont::DemiBold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath name;
    name.addText(90, 62, font, QStringLiteral("Corvantis"));

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCritical("the logo could not be written");
        return 1;
    }
    QTextStream svg(&out);
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100" width="300" height="100">
  <g fill="none" stroke-width="6" stroke-linecap="round">
    <path d="M20 12 C 70 35, 70 65, 20 88" stroke="#1E65BA"/>
    <path d="M70 12 C 20 35, 20 65, 70 88" stroke="#4394D5"/>
  </g>
  <g stroke="#1E65BA" stroke-width="3" stroke-linecap="round">
    <path d="M30 22 H60"/><path d="M39 38 H51"/><path d="M39 62 H51"/><path d="M30 78 H60"/>
  </g>
  <path d=")"
        << pathData(name) << R"(" fill="#1E65BA"/>
</svg>
)";
    return 0;
}
