# kr_compile_recipes(<var> <folder> <gen dir> <recipe file>...): each recipe
# file of the grammar folder <folder> compiled by tools/gen_recipes.py into
# <gen dir>/<its name>_recipes.h at build time; the headers are appended to
# <var>, so that the targets that list them generate them first. A malformed
# recipe fails the build.
function(kr_compile_recipes var folder gen)
  set(headers ${${var}})
  foreach(recipes ${ARGN})
    get_filename_component(name ${recipes} NAME_WE)
    set(header ${gen}/${name}_recipes.h)
    add_custom_command(
      OUTPUT ${header}
      COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/gen_recipes.py ${recipes}
              --out ${header} --source-name ${folder}/${name}.recipes
      DEPENDS ${recipes} ${CMAKE_SOURCE_DIR}/tools/gen_recipes.py ${CMAKE_SOURCE_DIR}/tools/gen_output.py
      COMMENT "Compiling the recipes of ${folder}/${name}.recipes"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  set(${var} ${headers} PARENT_SCOPE)
endfunction()
