# Fails when a source includes a file by a path that climbs out of its folder ("../"): such an
# include gets round the layer views, which give each library only the folders it may use.
# Run by the build: cmake -DLIST=FILE -DSOURCE_DIR=DIR -DSTAMP=FILE -P checkIncludes.cmake,
# where LIST holds one source path a line; STAMP is written when all is well.
file(STRINGS ${LIST} sources)
set(faults)
foreach(source IN LISTS sources)
  file(READ ${source} text)
  # The cheap test first: nearly every file has no such include at all.
  if(NOT text MATCHES "#[ \t]*include[ \t]*[\"<][^\">\n]*\\.\\./")
    continue()
  endif()
  # Line by line for the line numbers; [ ] ; and \ are taken out so that the list keeps one
  # entry a line.
  string(REGEX REPLACE "[][;]" "_" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
      string(STRIP "${line}" line)
      list(APPEND faults "${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "An include climbs out of its folder with \"../\"; include by the path from "
    "the top of the tree (\"layer/file.h\") instead, from a layer that may see it:\n  ${listed}")
endif()
file(TOUCH ${STAMP})
