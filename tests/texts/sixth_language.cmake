# A sixth language is one file: the text compiler, given texts/po with one more .po file beside
# the others (found as the build finds them, by a glob), makes a sixth row of the language
# table (with the widths and positions it gives and English's for the rest), a sixth column of
# every text (CR LF line breaks where the template flags them) and a sixth skin folder, and the five keep their places
# whatever the file names sort as. A file with a header field missing, or a place taken twice,
# stops it with a message that names the file and the field.
#   cmake -DCOMPILER=... -DPO_DIR=texts/po -DFIXTURE=.../fr.po -DWORK=scratch -P sixth_language.cmake
foreach(v COMPILER PO_DIR FIXTURE WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} not given")
  endif()
endforeach()

# Copies texts/po and `fixture_text` (as fr.po) into WORK/<name>, runs the compiler on that
# folder's files; sets <name>_code, <name>_error and <name>_made.
function(compile_with name fixture_text)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/po)
  file(GLOB shipped ${PO_DIR}/*.po ${PO_DIR}/*.pot)
  file(COPY ${shipped} DESTINATION ${dir}/po)
  file(WRITE ${dir}/po/fr.po "${fixture_text}")
  file(GLOB languages ${dir}/po/*.po)
  execute_process(COMMAND ${COMPILER} ${dir}/made ${dir}/po/kestro-v.pot ${languages}
                  RESULT_VARIABLE code ERROR_VARIABLE error)
  set(${name}_code ${code} PARENT_SCOPE)
  set(${name}_error "${error}" PARENT_SCOPE)
  set(${name}_made ${dir}/made PARENT_SCOPE)
endfunction()

function(expect_in file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} lacks:\n${text}\nIt holds:\n${content}")
  endif()
endfunction()

file(READ ${FIXTURE} fixture)

compile_with(sixth "${fixture}")
if(NOT sixth_code EQUAL 0)
  message(FATAL_ERROR "the compiler refused a sixth language (${sixth_code}):\n${sixth_error}")
endif()
expect_in(${sixth_made}/texts/languages.h "kLanguageCount = 6;")
expect_in(${sixth_made}/texts/languages.h [=[
    {" English ", "KestroVSkin", 1, "en", "DejaVu Sans", {114, 169, 169, 274, 71},  // 0
     {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,45,291,81", "456,59,0,0", "460,113,0,0", "83,65,101,83"}},
    {" 繁體中文 ", "KestroVSkin1", 2, "zh_tw", "Noto Sans CJK TC", {114, 169, 169, 274, 71},  // 1
     {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,37,291,73", "416,59,0,0", "420,113,0,0", "83,65,101,83"}},
    {" 简体中文 ", "KestroVSkin2", 3, "zh_cn", "Noto Sans CJK SC", {114, 169, 169, 274, 71},  // 2
     {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,45,291,81", "416,59,0,0", "420,113,0,0", "83,65,101,83"}},
    {" Deutsch ", "KestroVSkin3", 1, "de", "DejaVu Sans", {143, 222, 234, 290, 96},  // 3
     {"291,69,0,0", "276,50,0,0", "286,88,0,0", "10,45,300,81", "456,59,0,0", "460,113,0,0", "83,65,101,83"}},
    {" Russia ", "KestroVSkin6", -1, "ru", "DejaVu Sans", {143, 241, 240, 290, 96},  // 4
     {"296,67,0,0", "290,50,0,0", "290,88,0,0", "10,45,300,81", "456,59,0,0", "460,113,0,0", "53,65,71,83"}},
    {" Français ", "KestroVSkinFr", 1, "fr", "DejaVu Sans", {150, 230, 169, 274, 71},  // 5
     {"221,68,0,0", "280,50,0,0", "225,88,0,0", "17,45,291,81", "456,59,0,0", "460,113,0,0", "83,65,101,83"}},
}};]=])
expect_in(${sixth_made}/skin_folders.cmake
          "set(kv_skin_folders KestroVSkin KestroVSkin1 KestroVSkin2 KestroVSkin3 KestroVSkin6 KestroVSkinFr)")
expect_in(${sixth_made}/text_tables.cpp "static_assert(kLanguageCount == 6,")
# Its one translation in the sixth column; what it leaves out shows the English text.
expect_in(${sixth_made}/text_tables.cpp [=[" ЛКМ ", " Clic gauche "},]=])
expect_in(${sixth_made}/text_tables.cpp [=["Calibration compeleted.", "校準完成", "校准完成", "Kalibrierung abgeschlossen.", "Калибровка закончена.", "Calibration compeleted."},]=])
expect_in(${sixth_made}/text_tables.cpp [=["Detecting surface quality...\015\nrelease mouse button when you are done.", "表面校準進行中…完成時請放開按鍵",]=])
expect_in(${sixth_made}/skin_words.cpp [=["Tastenbelegung", "Назначение кнопок", "Main Control"},  // TabMain]=])

# Bad headers: the message names the file and what is wrong.
string(REPLACE "\"X-Kestro-Skin-Folder: KestroVSkinFr\\n\"\n" "" no_folder "${fixture}")
string(REPLACE "X-Kestro-Order: 5" "X-Kestro-Order: 4" taken_place "${fixture}")
string(REPLACE "X-Kestro-Order: 5" "X-Kestro-Order: 7" gap "${fixture}")
string(REPLACE "KestroVSkinFr" "../KestroVSkin" path_folder "${fixture}")
string(REPLACE "insert-delay=230" "insert-delay=wide" bad_width "${fixture}")
string(REPLACE "280,50,0,0" "280,50" bad_rect "${fixture}")
set(cases
  no_folder "fr.po: the header has no \"X-Kestro-Skin-Folder:\" field"
  taken_place "X-Kestro-Order 4 is the place of"
  gap "fr.po: X-Kestro-Order 7 leaves a gap: with 6 languages the places are 0 to 5"
  path_folder "is no folder name"
  bad_width "fr.po: X-Kestro-Widths: insert-delay \"wide\" is no width from 1 to 9999"
  bad_rect "fr.po: X-Kestro-Positions: insert-delay-edit \"280,50\" is no rect")
while(cases)
  list(POP_FRONT cases case expected)
  if("${${case}}" STREQUAL "${fixture}")
    message(FATAL_ERROR "the case ${case} changed nothing in the fixture")
  endif()
  compile_with(${case} "${${case}}")
  string(FIND "${${case}_error}" "${expected}" at)
  if(${case}_code EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "${case}: exit ${${case}_code}, expected \"${expected}\" in:\n${${case}_error}")
  endif()
  if(EXISTS ${${case}_made})
    message(FATAL_ERROR "${case}: the compiler made files from a bad header")
  endif()
endwhile()
