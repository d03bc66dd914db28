# Run by cmake --install: writes the launcher launcher_source into
# launcher_folder of the install prefix, with Exec naming the installed game
# by its full path, quoted as the desktop entry format wants it.
file(READ "${launcher_source}" launcher)
set(game "${CMAKE_INSTALL_PREFIX}/bin/tandrel")
# In a quoted argument of a desktop entry a backslash is written as four, and
# a double quote, backquote or dollar sign after two backslashes; a percent
# sign is doubled.
string(REPLACE "\\" "\\\\\\\\" game "${game}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" game "${game}")
endforeach()
string(REPLACE "%" "%%" game "${game}")
string(REPLACE "Exec=tandrel\n" "Exec=\"${game}\"\n" launcher "${launcher}")
get_filename_component(name "${launcher_source}" NAME)
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${launcher_folder}/${name}")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${launcher}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
