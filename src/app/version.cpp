// Kept in the game library so that every program reports the same version.
namespace redline {
const char* Version() {
    return REDLINE_VERSION;
}
}  // namespace redline
