# Each library under src/ is a room: its headers are included as "<room>/<header>.h", and only by
# the targets that link it. The target does not export src/ (which would show every room to
# everyone) but a folder of its own in the build tree that holds one forwarding header for each
# header listed among the target's sources. A target that includes a room it does not link fails
# to compile. Call it once the target has all its sources.
function(yf_room_headers target room)
    set(root ${CMAKE_BINARY_DIR}/rooms/${target})
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.h$")
            file(CONFIGURE OUTPUT ${root}/${room}/${source}
                 CONTENT "#pragma once\n#include \"${CMAKE_CURRENT_SOURCE_DIR}/${source}\"\n")
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
