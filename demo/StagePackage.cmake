# Stages the demo package source with the built game logic, then builds the signed
# package for the content server and the editor's simulated manifest.
#   -DSOURCE=demo/package -DLIBRARY=<game logic .so> -DSTAGE=<package source to write>
#   -DOUT=<content folder of this application version> -DPACK=<kovra-pack>
#   -DKEY=<signing key> -DAPP=<staged application folder> -DSTAMP=<file to touch>
file(REMOVE_RECURSE ${STAGE})
file(COPY ${SOURCE}/ DESTINATION ${STAGE})
configure_file(${LIBRARY} ${STAGE}/gamelogic.so COPYONLY)

# The version follows the content, so a rebuilt game logic is a new version that
# clients download; an unchanged build keeps its version and downloads nothing.
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${STAGE}/*)
list(SORT staged)
set(digest "")
foreach(f ${staged})
  file(SHA256 ${STAGE}/${f} h)
  string(APPEND digest "${f}:${h};")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 12 short)
set(version "1.0.0-${short}")

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PACK} build --source ${STAGE} --key ${KEY} --out ${OUT} --version ${version}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kovra-pack build failed")
endif()
execute_process(COMMAND ${PACK} simulate --source ${STAGE} --app ${APP} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kovra-pack simulate failed")
endif()
# The editor has the game logic built in: the host loads it from here before the start-up.
file(WRITE ${APP}/editor/EditorSettings.json "{\"GameLogicLibrary\": \"${STAGE}/gamelogic.so\"}\n")
file(TOUCH ${STAMP})
