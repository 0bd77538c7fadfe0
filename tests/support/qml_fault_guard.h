#pragma once

namespace zqv::test {

/// While it lives, a QML fault that Qt only warns about but that leaves a page or part of
/// it unbuilt fails the running test: a component handed to a Loader or builder outside its
/// creation context ("Cannot instantiate bound component"). Other messages pass on as before.
class QmlFaultGuard {
public:
    QmlFaultGuard();
    ~QmlFaultGuard();
    QmlFaultGuard(const QmlFaultGuard&) = delete;
    QmlFaultGuard& operator=(const QmlFaultGuard&) = delete;
};

} // namespace zqv::test
