# Fails when the C library's random numbers, its trigonometry, pow(), exp() or log(), or a
# <random> engine is within reach of the play field: their results differ from one C library (or
# standard library) to the next, and a run must come out the same on every platform.
#   cmake -DNM=nm -DSOURCES="folder;..." -DLIBRARIES="lib.a;..." -P check-numbers.cmake
# Two looks, as each misses what the other sees: the sources, for a call the compiler works out
# by itself and so never shows as a symbol; the libraries' symbols, for a call that no line of
# our own spells out (a macro, a header from elsewhere, a template).
set(functions "s?rand|rand_r|s?random|[dlm]rand48|sin|cos|tan|asin|acos|atan2?|sinh|cosh|tanh|sincos|pow|exp2?|expm1|log|log2|log10|log1p|cbrt|hypot")
set(engines "mt19937|minstd_rand|ranlux|knuth_b|default_random_engine|random_device|mersenne_twister_engine|linear_congruential_engine|subtract_with_carry_engine|_distribution<")
cmake_minimum_required(VERSION 3.25)
set(found "")

foreach(folder ${SOURCES})
  file(GLOB_RECURSE files ${folder}/*.cpp ${folder}/*.h)
  foreach(path ${files})
    file(STRINGS ${path} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "(^|[^A-Za-z0-9_.>])(${functions})[fl]?[ \t]*\\("
          OR code MATCHES "#[ \t]*include[ \t]*<random>"
          OR code MATCHES "${engines}")
        string(APPEND found "\n  ${path}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -C ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${library}")
  endif()
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(symbol IN LISTS symbols)
    if(symbol MATCHES " U (${functions})[fl]?(@.*)?$" OR symbol MATCHES "${engines}")
      string(APPEND found "\n  ${library}: ${symbol}")
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "Numbers that differ between platforms within reach of the play field:${found}")
endif()
