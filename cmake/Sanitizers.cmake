# -DSANITIZE=ON means address and undefined; any other value is passed to -fsanitize= as it is.
if(SANITIZE AND NOT SANITIZE STREQUAL "OFF")
  if(SANITIZE STREQUAL "ON")
    set(_sanitizers "address,undefined")
  else()
    set(_sanitizers "${SANITIZE}")
  endif()
  # -O1 and line tables only: what the reports need (every frame with its file and line), and
  # about half the compile time and less memory than the optimised build's -O2 -g.
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=${_sanitizers})
endif()
