// Linked into suites that drive GStreamer and PulseAudio: those libraries keep no frame pointers,
// so the fast unwinder stops inside them and a leak report shows only malloc. The slow unwinder
// gives whole stacks, which tell their own start-up allocations from ours (tests/sanitizers/
// lsan.supp). An ASAN_OPTIONS in the environment still wins.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
