# cmake -DGZIP=gzip -DINPUT=FILE -DOUTPUT=FILE.gz -P GzipFile.cmake
# Best compression, and no name or time in the header, as Debian wants.
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE failed)
if(failed)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${GZIP} failed on ${INPUT}: ${failed}")
endif()
