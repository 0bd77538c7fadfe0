#pragma once

namespace zqv::test {

/// The login keyring of a PrivateSession, driven as the desktop drives it. Each returns
/// whether it did what it says.

/// Locks it, as a new desktop session leaves it until its password is given.
bool lockLoginKeyring();
/// Unlocks it with its password, as the desktop's password prompt does once it is given.
bool unlockLoginKeyring();
/// Whether it is locked now.
bool loginKeyringLocked();

} // namespace zqv::test
