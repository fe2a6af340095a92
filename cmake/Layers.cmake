# The layers of the tree are held by the libraries: every library of the engine and the game
# names the source folder it builds, and what a folder may include is exactly the folders of the
# libraries its library links (directly or through them). The `layers` test reads that table and
# fails on any include of a folder the links do not allow, and on any row of the table in
# docs/ARCHITECTURE.md that says otherwise.

# Declares that `target` builds the sources of `folder` (relative to the source tree).
function(sd_layer target folder)
  set_property(GLOBAL APPEND PROPERTY SD_LAYER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY SD_LAYER_FOLDER ${folder})
endfunction()

# The layer folders `target` reaches through its links, into `out_var`.
function(sd_layer_reach target out_var)
  set(reached "")
  set(queue ${target})
  set(seen "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct AND current STREQUAL target)
        list(APPEND links ${direct})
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
    get_target_property(folder ${current} SD_LAYER_FOLDER)
    if(folder AND NOT current STREQUAL target)
      list(APPEND reached ${folder})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES reached)
  list(SORT reached)
  set(${out_var} ${reached} PARENT_SCOPE)
endfunction()

# Writes one line per layer folder: the folder, then every folder it may include.
function(sd_write_layer_table file)
  get_property(targets GLOBAL PROPERTY SD_LAYER_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} SD_LAYER_FOLDER)
    sd_layer_reach(${target} reached)
    list(JOIN reached " " reached_text)
    string(APPEND text "${folder}: ${reached_text}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
