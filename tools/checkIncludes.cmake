# Fails when a source includes a file by a path that climbs out of its folder ("../"): such an
# include gets round the layer views, which give each library only the folders it may use. Fails
# too when a screen of the program includes the reading of glyphs back from a frame: the screens
# keep what they draw, and reading a frame is for the front-ends and the tests.
# Run by the build: cmake -DLIST=FILE -DSOURCE_DIR=DIR -DSTAMP=FILE -P checkIncludes.cmake,
# where LIST holds one source path a line; STAMP is written when all is well.
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${LIST} sources)
set(faults)
set(screenFolders screen entry help pads parallel colours shell)
foreach(source IN LISTS sources)
  file(READ ${source} text)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  string(REGEX MATCH "^[^/]+" folder "${name}")
  if(folder IN_LIST screenFolders AND text MATCHES "#[ \t]*include[ \t]*\"platform/frameReading[.]h\"")
    list(APPEND faults "${name}: reads glyphs back from the frame (platform/frameReading.h)")
  endif()
  # The cheap test first: nearly every file has no such include at all.
  if(NOT text MATCHES "#[ \t]*include[ \t]*[\"<][^\">\n]*\\.\\./")
    continue()
  endif()
  # Line by line for the line numbers; [ ] ; and \ are taken out so that the list keeps one
  # entry a line.
  string(REGEX REPLACE "[][;]" "_" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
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
  message(FATAL_ERROR "An include climbs out of its folder with \"../\" (include by the path from "
    "the top of the tree, \"layer/file.h\", from a layer that may see it), or a screen reads its "
    "frame back:\n  ${listed}")
endif()
file(TOUCH ${STAMP})
