/*
 * Joins the sample back end to the fixture server, translating each request that falls through to
 * it into a back end call and the result into a fixture response.
 */
#include "support/loopback_world.h"

#include <QUrl>

namespace zqv::test {

bool LoopbackWorld::start()
{
    if (!server.start())
        return false;
    // Comes after the start, since the base URL depends on the port bound there.
    backend.answerThrough(server.baseUrl());
    server.setFallback([this](const RecordedRequest& request) { return answer(request); });
    return true;
}

FixtureResponse LoopbackWorld::answer(const RecordedRequest& request) const
{
    // The question mark returns even for an empty query, so "/a?" stays distinct from "/a".
    const QUrl url(server.baseUrl() + request.path
        + (request.hasQuery ? QStringLiteral("?") + QString::fromUtf8(request.rawQuery)
                            : QString()));
    const sample::Response answer
        = backend.answer(request.method, url, request.headers, request.body);
    FixtureResponse response { .status = answer.status, .body = answer.body };
    // Only a 204 without a body omits the content type.
    if (!answer.body.isEmpty() || answer.status != 204)
        response.headers.append({ "Content-Type", answer.contentType });
    return response;
}

sample::SampleSignIn LoopbackWorld::account(const QString& userType) const
{
    for (const sample::SampleSignIn& signIn : backend.signIns())
        if (signIn.userType == userType)
            return signIn;
    return {};
}

} // namespace zqv::test
