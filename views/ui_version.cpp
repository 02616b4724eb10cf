// Placeholder translation unit so the UI library always has a source.
namespace orvado {
int uiLibraryRevision() { return 1; }
}  // namespace orvado
