// Built into every program that draws charts, in the sanitizer build only: fontconfig, which Qt
// asks for the charts' fonts, keeps its configuration until the process ends. The leak checker
// reads these at start-up, whatever the environment says.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
