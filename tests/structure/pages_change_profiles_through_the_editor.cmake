# The pages and their popups change profiles only through the profile editor: they never name
# the store of the shared context (`app().store`, `m_app.store`, ...), and the editor hands them
# records as const. Fails naming each line that reaches the store around the editor.
#   cmake -DROOT=<source folder> "-DPAGE_FOLDERS=buttons;macros;..." -P pages_change_profiles_through_the_editor.cmake
if(NOT PAGE_FOLDERS)
  message(FATAL_ERROR "PAGE_FOLDERS names no page folder")
endif()
set(offences "")
foreach(folder ${PAGE_FOLDERS})
  file(GLOB sources ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "(app\\(\\)|m_app|app)[ ]*(\\.|->)[ ]*store([^(a-z_]|$)")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT} ${source})
      string(STRIP "${line}" line)
      string(APPEND offences "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "pages reach the profile store around the profile editor:\n${offences}")
endif()
