# Places a file whole into the executable's read-only data (.rdata). The symbols
# <name>_begin and <name>_end bound it. A change of the file rebuilds the object.
# Two targets may embed different files under the same name.
function(brisvane_embed target name file)
    set(asm "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}/${name}.S")
    file(CONFIGURE OUTPUT "${asm}" CONTENT
"    .section .rdata,\"dr\"
    .balign 16
    .globl ${name}_begin
${name}_begin:
    .incbin \"${file}\"
    .globl ${name}_end
${name}_end:
    .byte 0
")
    set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${file}")
    target_sources(${target} PRIVATE "${asm}")
endfunction()
