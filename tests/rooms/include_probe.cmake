# Checks that the room ROOM (a folder of SOURCE_ROOT, e.g. ui/widgets) depends only on the rooms of
# SEES, out of all the ROOMS, and that the build itself enforces it:
# - every quoted include in the room's files names a header of the room or of a room it sees;
# - compiled with the very command that compiles a source of the room (from the build's
#   compile_commands.json), a header of each room it sees compiles, while a header of any other
#   room is a missing header; with QTCORE_ONLY, so are the other Qt modules.
#   cmake -DCOMMANDS=<compile_commands.json> -DSOURCE_ROOT=<folder> -DWORK=<folder>
#         -DROOMS=<room;...> -DROOM=<room> -DSEES=<room;...> [-DQTCORE_ONLY=ON] -P include_probe.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# What the sources say.
file(GLOB files ${SOURCE_ROOT}/${ROOM}/*.cpp ${SOURCE_ROOT}/${ROOM}/*.h)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${include}")
    get_filename_component(folder "${header}" DIRECTORY)
    if(NOT folder STREQUAL ROOM AND NOT folder IN_LIST SEES)
      string(APPEND failures "${file} includes \"${header}\", outside ${ROOM} and what it sees\n")
    endif()
  endforeach()
endforeach()

# The flags the build compiles the room with.
file(READ ${COMMANDS} entries)
string(JSON count LENGTH "${entries}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${entries}" ${i} file)
  get_filename_component(folder ${file} DIRECTORY)
  if(folder STREQUAL "${SOURCE_ROOT}/${ROOM}" AND file MATCHES "\\.cpp$")
    set(source ${file})
    string(JSON command GET "${entries}" ${i} command)
    string(JSON directory GET "${entries}" ${i} directory)
    break()
  endif()
endforeach()
if(NOT DEFINED command)
  message(FATAL_ERROR "no source of ${ROOM} in ${COMMANDS}")
endif()
# The same compiler and flags, without the output, the dependency file and the source; the first
# error ends a probe.
separate_arguments(words UNIX_COMMAND "${command}")
set(flags)
set(skip_next FALSE)
foreach(word IN LISTS words)
  if(skip_next)
    set(skip_next FALSE)
  elseif(word MATCHES "^-(o|c|MT|MF|MQ)$")
    set(skip_next TRUE)
  elseif(NOT word MATCHES "^-(MD|MMD)$")
    list(APPEND flags "${word}")
  endif()
endforeach()
list(APPEND flags -fsyntax-only -Wfatal-errors)
file(MAKE_DIRECTORY ${WORK})

# One header of a room: the first of its folder.
function(header_of room out)
  file(GLOB headers RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${room}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  set(${out} ${header} PARENT_SCOPE)
endfunction()

# A header of the room itself and of each room it sees, together: they compile.
set(seen "")
foreach(room IN LISTS ROOM SEES)
  header_of(${room} header)
  string(APPEND seen "#include \"${header}\"\n")
endforeach()
file(WRITE ${WORK}/seen.cpp "${seen}")
execute_process(COMMAND ${flags} ${WORK}/seen.cpp WORKING_DIRECTORY ${directory}
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  string(APPEND failures "with the flags of ${source}, the rooms it sees do not compile:\n${err}\n")
endif()

# A header of every other room, and the Qt modules a QtCore room may not use: each one missing.
set(unseen "")
foreach(room IN LISTS ROOMS)
  if(NOT room STREQUAL ROOM AND NOT room IN_LIST SEES)
    header_of(${room} header)
    list(APPEND unseen "\"${header}\"")
  endif()
endforeach()
if(QTCORE_ONLY)
  list(APPEND unseen "<QtGui/QColor>" "<QtWidgets/QWidget>" "<QWidget>")
endif()
foreach(include IN LISTS unseen)
  string(REGEX REPLACE "^.(.*).$" "\\1" header "${include}")
  string(MAKE_C_IDENTIFIER "${header}" name)
  file(WRITE ${WORK}/${name}.cpp "#include ${include}\n")
  execute_process(COMMAND ${flags} ${WORK}/${name}.cpp WORKING_DIRECTORY ${directory}
    RESULT_VARIABLE status ERROR_VARIABLE err)
  # The probe's own line must be what fails, not something the header includes.
  string(REGEX REPLACE "([.+])" "\\\\\\1" quoted "${header}")
  string(REGEX MATCH "[^\n]*(${quoted}: No such file or directory|use QtCore only)[^\n]*" error
    "${err}")
  if(status EQUAL 0)
    string(APPEND failures "${header} is found with the flags of ${source}: an arrow up\n")
  elseif(NOT error)
    string(APPEND failures "${header} fails for another reason than a missing header:\n${err}\n")
  else()
    message(STATUS "${header} from ${ROOM}: ${error}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
