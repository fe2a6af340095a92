# The layers of the tree are held by the libraries: every library of the engine and the game
# names the source folder it builds, and what a folder may include is exactly the folders of the
# libraries its library links (directly or through them). The `layers` test reads that table and
# fails on any include of a folder the links do not allow, on a game subsystem that includes one
# it does not link itself or links one it never includes, and on any row of the table in
# docs/ARCHITECTURE.md that says otherwise.

# Gives `target` an include folder of its own that holds nothing but its source folder `folder`
# (a link to it, under the build tree), and exports that one: an include is written from the top
# of the tree ("engine/core/Engine.h") and is found only in a library the including one links.
function(sd_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Declares that `target` builds the sources of `folder` (relative to the source tree), and gives
# it the include folder of its own that exports only `folder`.
function(sd_layer target folder)
  set_property(GLOBAL APPEND PROPERTY SD_LAYER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY SD_LAYER_FOLDER ${folder})
  sd_include_root(${target} ${folder})
endfunction()

# The layer folders `target` reaches through its links, into `out_var`. With `direct` TRUE only
# those it links itself: the walk stops at every library that builds a folder, and goes on only
# through the ones that build none (sd_engine, which stands for every engine module).
function(sd_layer_walk target direct out_var)
  set(reached "")
  set(queue ${target})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(folder ${current} SD_LAYER_FOLDER)
    if(folder AND NOT current STREQUAL target)
      list(APPEND reached ${folder})
      if(direct)
        continue()
      endif()
    endif()
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${current} LINK_LIBRARIES)
      if(own AND current STREQUAL target)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # A dependency's private links are only for the linker, not for includes.
      if(link MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES reached)
  list(SORT reached)
  set(${out_var} ${reached} PARENT_SCOPE)
endfunction()

# Writes one line per layer folder: the folder, every folder it may include, and after a bar the
# folders it links itself ("game/economy: engine/core ... game/state | engine/core ... game/garage").
function(sd_write_layer_table file)
  get_property(targets GLOBAL PROPERTY SD_LAYER_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} SD_LAYER_FOLDER)
    sd_layer_walk(${target} FALSE reached)
    sd_layer_walk(${target} TRUE direct)
    list(JOIN reached " " reached_text)
    list(JOIN direct " " direct_text)
    string(APPEND text "${folder}: ${reached_text} | ${direct_text}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
