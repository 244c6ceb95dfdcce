# quorvel_add_layer(NAME [ABOVE layer...])
#
# Makes the library quorvel_NAME for one folder of src/. ABOVE names the layers that it stands on.
function(quorvel_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" ABOVE)
    list(TRANSFORM layer_ABOVE PREPEND quorvel_)

    add_library(quorvel_${name} STATIC)
    set_target_properties(quorvel_${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    target_include_directories(quorvel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quorvel_${name} PUBLIC ${layer_ABOVE})
endfunction()
