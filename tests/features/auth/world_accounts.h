#pragma once

// The sample world's accounts as the sign-in and account tests meet them: the account that
// has not confirmed its address, the patient whose kit is not activated yet, the passwords as
// the requests have left them, and the links the world mails.
#include "support/loopback_world.h"

#include <QHash>
#include <QString>

namespace zqv::test {

/// The world's account whose address is not confirmed yet, and the key its mail carries.
struct UnconfirmedAccount {
    sample::SampleSignIn signIn;
    QString key;
};

inline UnconfirmedAccount unconfirmedAccount(LoopbackWorld& world)
{
    for (const sample::SampleSignIn& signIn : world.backend.signIns())
        if (const std::optional<QString> key = world.backend.confirmationKeyOf(signIn.email))
            return { signIn, *key };
    return {};
}

/// The patient record of the account of `email`; null when it has none.
inline sample::json::object* patientRecordOf(LoopbackWorld& world, const QString& email)
{
    const sample::json::object* account = world.world().accountByEmail(email);
    return account ? world.world().patientOfAccount(sample::idOf(*account)) : nullptr;
}

/// The world's patient who can sign in but whose kit is not activated yet.
inline sample::SampleSignIn patientWithoutKit(LoopbackWorld& world)
{
    for (const sample::SampleSignIn& signIn : world.backend.signIns()) {
        if (signIn.userType != u"Patient" || world.backend.confirmationKeyOf(signIn.email))
            continue;
        const sample::json::object* patient = patientRecordOf(world, signIn.email);
        if (patient && sample::textOf(*patient, "sku").isEmpty())
            return signIn;
    }
    return {};
}

/// The password that signs `email` in now (a reset changes it); empty for no account.
inline QString passwordOf(LoopbackWorld& world, const QString& email)
{
    const sample::json::object* account = world.world().accountByEmail(email);
    return account ? sample::textOf(*account, "password") : QString();
}

/// The user id and the token of a reset link.
struct MailedResetLink {
    QString uid;
    QString token;
};

/// The links the world mails while this lives, the last one to each address.
class Mailbox {
public:
    explicit Mailbox(LoopbackWorld& world)
        : m_world(world)
    {
        world.backend.setMailer(
            [this](const QString& email, const QString& link) { m_links.insert(email, link); });
    }
    ~Mailbox() { m_world.backend.setMailer({}); }
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    QString lastLinkTo(const QString& email) const { return m_links.value(email); }

    /// The reset link last mailed to `email` (".../reset-password/<uid>/<token>/"); empty
    /// when none was.
    MailedResetLink resetLinkTo(const QString& email) const
    {
        const QString link = lastLinkTo(email);
        if (!link.contains(u"/reset-password/"))
            return {};
        return { link.section(u'/', -3, -3), link.section(u'/', -2, -2) };
    }

private:
    LoopbackWorld& m_world;
    QHash<QString, QString> m_links;
};

} // namespace zqv::test
