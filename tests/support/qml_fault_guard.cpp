/*
 * Puts a message handler in front of the current one; it passes messages on first, then fails the
 * test on the one fault it looks for.
 */
#include "support/qml_fault_guard.h"

#include <QString>
#include <QTest>
#include <QtGlobal>

namespace zqv::test {

namespace {

QtMessageHandler previousHandler = nullptr;
// Live guards: two nested ones count 1, 2, 1, 0, and only the first and last step swap the
// handler.
int guards = 0;

void failOnQmlFault(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if (message.contains(QLatin1String("Cannot instantiate bound component")))
        QTest::qFail(qPrintable(message), context.file ? context.file : "", context.line);
}

} // namespace

QmlFaultGuard::QmlFaultGuard()
{
    if (guards++ == 0)
        previousHandler = qInstallMessageHandler(failOnQmlFault);
}

QmlFaultGuard::~QmlFaultGuard()
{
    if (--guards == 0)
        qInstallMessageHandler(previousHandler);
}

} // namespace zqv::test
