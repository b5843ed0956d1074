# Our own code compiles warning-free with these; generated code gets them switched off.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
