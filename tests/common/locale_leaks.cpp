// Linked into the sanitizer builds of the tests and of the program they run. The C library keeps,
// for the life of the process, the search list it builds from LOCPATH when it opens a locale
// outside its archive, as the tests' own locales are: that is no leak of the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}

// The program reads a locale of its own for the separators at every start, so that list is kept in
// every run: its count would end each run's stderr, which the tests read.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
