# The warning set of the project's own code; Qt's, GoogleTest's and Google Benchmark's headers come
# from imported targets, included as system headers, so only our code answers to it.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wconversion
  -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2
  -Werror=format-security)
if(TARVELLE_WERROR)
  add_compile_options(-Werror)
endif()
