# Turns the photos' answer key, tools/photos/answer_key.tsv, into core/AnswerKey.h: every
# photo's experiment, load, pointer reading, dynamometer reading and the description a screen
# reader gives, its {pointer}, {newtons} and {grams} filled in from the readings. The one reader
# of the key for the program and its tests.
#   cmake -DKEY=answer_key.tsv -DOUT=AnswerKey.h -P AnswerKey.cmake

cmake_minimum_required(VERSION 3.18...3.25)

# CMake lists are separated by semicolons, which the descriptions hold: they travel as <sc>.
file(READ ${KEY} content)
string(REPLACE ";" "<sc>" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
list(POP_FRONT lines header)
if(NOT header STREQUAL
   "photo\texperiment\tmass_g\treading_cm\tdynamometer_g\tcomment\tdescription_ru")
  message(FATAL_ERROR "${KEY}: unexpected header: ${header}")
endif()

# "18.4" → "18,4", the way the lab writes a number.
function(russian number out)
  string(REPLACE "." "," text "${number}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" cells "${line}")
  list(LENGTH cells n)
  if(NOT n EQUAL 7)
    message(FATAL_ERROR "${KEY}: expected 7 cells: ${line}")
  endif()
  list(GET cells 0 photo)
  list(GET cells 1 experiment)
  list(GET cells 2 mass)
  list(GET cells 3 reading)
  list(GET cells 4 grams)
  list(GET cells 6 text)
  if(NOT photo MATCHES "^ris[1-9]$" OR NOT experiment MATCHES "^[123]$"
     OR NOT mass MATCHES "^[0-9]+$" OR NOT reading MATCHES "^([0-9]+)\\.([0-9])$"
     OR NOT grams MATCHES "^([0-9]+|-)$")
    message(FATAL_ERROR "${KEY}: unexpected cells: ${line}")
  endif()
  string(REGEX REPLACE "^([0-9]+)\\.([0-9])$" "\\1" wholeCm "${reading}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9])$" "\\2" tenths "${reading}")
  russian(${reading} readingText)
  # On a mark the pointer is read off it; between marks, from the centimetre above.
  if(tenths EQUAL 0 OR tenths EQUAL 5)
    set(pointer "на отметку ${readingText} см")
  else()
    set(pointer "на ${readingText} см: на ${tenths} мм ниже отметки ${wholeCm} см")
  endif()
  string(REPLACE "{pointer}" "${pointer}" text "${text}")
  if(grams STREQUAL "-")
    set(dynamometer -1)
  else()
    set(dynamometer ${grams})
    # g = 9.8 m/s²: hundredths of a newton
    math(EXPR hundredths "${grams} * 98 / 100")
    math(EXPR units "${hundredths} / 100")
    math(EXPR cents "${hundredths} % 100")
    if(hundredths EQUAL 0)
      set(newtons "0")
    elseif(cents LESS 10)
      set(newtons "${units},0${cents}")
    else()
      set(newtons "${units},${cents}")
    endif()
    string(REPLACE "{newtons}" "${newtons}" text "${text}")
    string(REPLACE "{grams}" "${grams}" text "${text}")
  endif()
  string(REPLACE "<sc>" ";" text "${text}")
  if(text MATCHES "[{}\"\\\\]")
    message(FATAL_ERROR "${KEY}: ${photo}: a placeholder left or a character to escape: ${text}")
  endif()
  string(APPEND rows "    {\"${photo}\", ${experiment}, ${mass}, ${reading}, ${dynamometer},\n"
         "     \"${text}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(NOT count EQUAL 9)
  message(FATAL_ERROR "${KEY}: expected 9 photos, found ${count}")
endif()

# string(CONFIGURE), not file(CONFIGURE): CMake 3.18 refuses a "<" in the latter's content.
string(CONFIGURE [=[
#pragma once
// Made at build time from tools/photos/answer_key.tsv (src/core/AnswerKey.cmake): edit the key.

#include <iterator>
#include <string_view>

namespace hookelab {

struct PhotoKey {
    std::string_view photo; // "ris1" … "ris9", the photo's file name
    int experiment;         // 1, 2 or 3
    int massG;              // the load
    double readingCm;       // where the pointer stands on the ruler
    int dynamometerG;       // what each dynamometer reads; -1 where there is none
    const char* description; // the set-up, its load and the reading, for a screen reader
};

inline constexpr PhotoKey kAnswerKey[] = {
@rows@};

// The key's row of a photo ("ris2"); the build stops where a photo has none, at the read past
// the key's end (GCC 10 takes no throw in a function evaluated at compile time).
consteval const PhotoKey& answerKeyOf(std::string_view photo) {
    for (const PhotoKey& key : kAnswerKey) {
        if (key.photo == photo)
            return key;
    }
    return kAnswerKey[std::size(kAnswerKey)];
}

} // namespace hookelab
]=] header @ONLY)
file(WRITE ${OUT}.new "${header}")
# Rewritten only when it changes, so an edit elsewhere in the key rebuilds nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not write ${OUT}: ${result}")
endif()
file(REMOVE ${OUT}.new)
