// Code lists live until the object file is written and the compiler never
// frees them; the tests leave theirs alone too, so the exit-time leak check
// of a sanitizer build is off for this program.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
