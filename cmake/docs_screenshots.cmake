# Regenerates the README's and the metainfo's pictures in docs/screenshots: the main windows in
# English and simplified Chinese at scale 2, on the virtual mouse.
#   cmake -DPROGRAM=<mouse_utility> -DWORK=<scratch folder> -DDOCS=<docs/screenshots> -P this
set(windows main_control performance macro_recorded colour_window pad_window calibration_running)
foreach(language en zh_cn)
  file(REMOVE_RECURSE ${WORK}/${language})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --demo
            --screenshot ${WORK}/${language} --language ${language} --scale 2
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "screenshots in ${language} failed: ${result}")
  endif()
  foreach(window ${windows})
    file(COPY_FILE ${WORK}/${language}/${window}.png ${DOCS}/${window}_${language}.png)
  endforeach()
endforeach()
