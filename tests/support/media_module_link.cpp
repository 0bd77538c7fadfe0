// The tests link the media module's library itself rather than load its plugin, so that its
// QML types and files are there from the start. Nothing of the support code calls into it,
// and a library linked only as needed would be dropped (and with it the module): this
// reference to its type registration keeps it.
void qml_register_types_Zqv_Media();

namespace {
[[maybe_unused]] void (*volatile const keepTheMediaModule)() = &qml_register_types_Zqv_Media;
}
