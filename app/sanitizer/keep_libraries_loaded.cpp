// Sanitized executables only: a library loaded at run time (SDL's video and sound back ends, the
// GL driver) stays loaded until the process ends. Unloaded before the leak check at exit, its
// allocations would be reported from an "<unknown module>" that no suppression by library file
// can match; loaded, they carry the library's name and lsan_suppressions.cpp applies to them as
// to every other system library. Our own code is linked in, never loaded this way.

extern "C" int dlclose(void*) {
    return 0;
}
