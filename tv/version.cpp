// Version of the framework layer, for diagnostics.
namespace tv {
const char* frameworkVersion() { return "2.0"; }
}  // namespace tv
