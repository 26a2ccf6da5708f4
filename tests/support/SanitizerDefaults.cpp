// Defaults of the address sanitizer for every test binary; ASAN_OPTIONS still overrides them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    // The leak check's scan of dynamic thread-local blocks reads stale entries left by the graphics
    // driver's threads and crashes at exit, depending only on how the binary is laid out.
    return "intercept_tls_get_addr=0";
}
#endif
