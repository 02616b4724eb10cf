// Placeholder translation unit so the model library always has a source.
namespace orvado {
int modelLibraryRevision() { return 1; }
}  // namespace orvado
