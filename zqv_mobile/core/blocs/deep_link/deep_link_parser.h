#pragma once

#include "core/blocs/deep_link/deep_link_state.h"

#include <QStringList>
#include <QUrl>

namespace zqv {

/// The request a link makes, or none when it is to be ignored.
///
/// Only https links to one of `hosts` count (a forged link must not be able to sign the
/// user in to somebody else's account). The path is split at "/" and each segment
/// percent-decoded; one trailing "/" is allowed and dropped. A path beginning with
/// "/reset-password" ends in the user id and the token; one beginning with
/// "/api/v1/accounts/confirm-email" ends in the confirmation key. The values must come after
/// the path's first segment (resp. the prefix) and be non-empty.
std::optional<DeepLinkState> deepLinkRequest(const QUrl& uri, const QStringList& hosts);

/// The hosts links may come from: those of the API origins and of the "linkHosts" list of a
/// settings file. Hosts are compared in lower case.
QStringList linkHostsFromSettings(const QByteArray& settingsJson);

/// The link hosts of the settings compiled into the application.
QStringList appLinkHosts();

} // namespace zqv
