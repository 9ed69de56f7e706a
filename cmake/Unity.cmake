# Unity builds: CMAKE_UNITY_BUILD (on in the ci, release and asan presets) compiles the sources of each
# folder of a library together, at most RECESS_UNITY_BATCH files to a unit, so the headers are parsed
# once per unit instead of once per file, and a new file only regroups its own folder.
#
# Files in one unit share a translation unit: names in anonymous namespaces (and `static` helpers) must
# differ between the files of a folder. A file that cannot share a unit (say, one that defines a
# library's implementation macro) opts out next to the target that lists it:
#   set_source_files_properties(path/file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# and one build without unity units shows whether a file leans on its neighbours' includes:
#   cmake --preset ci -DCMAKE_UNITY_BUILD=OFF
set(RECESS_UNITY_BATCH 12 CACHE STRING "Most sources of one folder compiled together in a unity build")

function(recess_unity_groups target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  # First the folders and their sizes, then each folder split evenly into units of at most the batch.
  set(groups "")
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" group)
    list(APPEND groups ${group})
    list(APPEND files_${group} ${path})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group ${groups})
    list(LENGTH files_${group} count)
    math(EXPR units "(${count} + ${RECESS_UNITY_BATCH} - 1) / ${RECESS_UNITY_BATCH}")
    set(index 0)
    foreach(path ${files_${group}})
      math(EXPR unit "${index} * ${units} / ${count}")
      math(EXPR index "${index} + 1")
      set_property(SOURCE ${path} PROPERTY UNITY_GROUP "${group}_${unit}")
    endforeach()
  endforeach()
endfunction()
