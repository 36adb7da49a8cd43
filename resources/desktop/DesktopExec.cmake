# zer_desktop_exec_program(<variable> <path>): the path as the program of a desktop
# entry's Exec line. A path without a character that the line reserves stands as it is,
# as the simplest openers need it: xdg-open without a desktop of its own takes the
# line's first word, quotes and all, as the program. Any other path is quoted, with the
# escapes of a quoted argument and then those of the entry's strings.
function(zer_desktop_exec_program variable path)
  string(REPLACE "%" "%%" program "${path}")
  if(program MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    foreach(special IN ITEMS "\\" "\"" "`" "$")
      string(REPLACE "${special}" "\\${special}" program "${program}")
    endforeach()
    string(REPLACE "\\" "\\\\" program "\"${program}\"")
  endif()
  set(${variable} "${program}" PARENT_SCOPE)
endfunction()
