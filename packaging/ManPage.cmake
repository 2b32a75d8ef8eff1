# Writes the zandrel(1) manual page from the program's own --help texts, so that the
# page and the program never disagree. Run as:
#   cmake -DZANDREL=<zandrel> -DHELP2MAN=<help2man> -DFILES_SECTION=<file> -DOUTPUT=<zandrel.1> -P ManPage.cmake

function(run_help out)
  execute_process(COMMAND ${ZANDREL} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ZANDREL} ${ARGN} --help failed with ${result}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff takes a backslash as an escape and a line starting with "." or "'" as a request.
function(as_roff_literal out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_help(main_help)
string(REGEX REPLACE ".*\nSubcommands:\n" "" subcommand_lines "${main_help}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9-]*" subcommands "${subcommand_lines}")

set(include_text "[COMMANDS]\n")
foreach(entry IN LISTS subcommands)
  string(STRIP "${entry}" subcommand)
  run_help(help ${subcommand})
  as_roff_literal(help "${help}")
  string(APPEND include_text ".SS \"zandrel ${subcommand}\"\n.nf\n${help}.fi\n")
endforeach()
file(READ ${FILES_SECTION} files_text)
string(APPEND include_text "${files_text}")

get_filename_component(work_dir ${OUTPUT} DIRECTORY)
set(include_file ${work_dir}/zandrel.h2m)
file(WRITE ${include_file} "${include_text}")
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1
          "--name=assemble, inspect, convert and play Zandrel robot programs"
          --include=${include_file} --output=${OUTPUT} ${ZANDREL}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed with ${result}")
endif()
